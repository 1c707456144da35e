<Motions>
  <Motion Index="0" Name="stand" Frames="6" />
  <Motion Index="1" Name="walk" Frames="8" />
</Motions>
